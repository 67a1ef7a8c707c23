{ Reads and writes print-history definitions with the Free Pascal runtime, an independent
  implementation of the component-stream encoding:
    historicpeer read <file>    prints the definition's properties, one "name=value" a line
    historicpeer write <file>   writes a definition with known values
  The entries of a list are joined with "|". }
program historicpeer;
{$mode objfpc}{$H+}
uses Classes, SysUtils, TypInfo;

type
  TLimitType = (BySize, ByDays, ByMaxSize, ByDatetime);
  TLimitOption = (loNewFileOnLimit, loStopWriteOnLimit);
  TStorage = (Init, Cumul);
  TSeparator = (No, Tabulation, Other);
  TDisplayType = (Tabulary, Formulary, Fixed);

  TLimit = class(TPersistent)
  private
    FLimitType: TLimitType; FLimitSize, FLimitDate: Integer; FLimitDatetime: TDateTime;
    FLimitOption: TLimitOption;
  published
    property LimitType: TLimitType read FLimitType write FLimitType;
    property LimitSize: Integer read FLimitSize write FLimitSize;
    property LimitDate: Integer read FLimitDate write FLimitDate;
    property LimitDatetime: TDateTime read FLimitDatetime write FLimitDatetime;
    property LimitOption: TLimitOption read FLimitOption write FLimitOption;
  end;

  TLabelFormat = class(TPersistent)
  private
    FName, FSize: string;
  published
    property Name: string read FName write FName;
    property Size: string read FSize write FSize;
  end;

  { The two wide strings are read as strings: Free Pascal writes a wide string property with a
    Unicode tag of its own, which the definition files never hold. }
  TDisplayFormat = class(TPersistent)
  private
    FDisplayType: TDisplayType; FSeparatorType: TSeparator; FSeparator: string;
    FDelimited: Boolean; FDelimitator: string;
  published
    property DisplayType: TDisplayType read FDisplayType write FDisplayType;
    property SeparatorType: TSeparator read FSeparatorType write FSeparatorType;
    property Separator: string read FSeparator write FSeparator;
    property Delimited: Boolean read FDelimited write FDelimited;
    property Delimitator: string read FDelimitator write FDelimitator;
  end;

  { A list of wide strings, streamed as "<property>.WideStrings". }
  TWideList = class(TPersistent)
  public
    Items: array of WideString;
    procedure ReadItems(Reader: TReader);
    procedure WriteItems(Writer: TWriter);
    procedure DefineProperties(Filer: TFiler); override;
    function Joined: string;
  end;

  THistoric = class(TComponent)
  private
    FDocumentPath, FFilename, FLabelName, FPort, FPrinter, FPrintername, FOperator,
      FTransmission, FDateFormat, FTimeFormat: string;
    FStorage: TStorage; FLimit: TLimit; FQuantity: Integer; FLabelFormat: TLabelFormat;
    FDisplayFormat: TDisplayFormat; FStoreHeader, FFirstPrint, FAutoCommit: Boolean;
    FHeader, FFields: TWideList; FLengths: TStringList; FStartDate: TDateTime;
  public
    constructor Create(AOwner: TComponent); override;
  published
    property DocumentPath: string read FDocumentPath write FDocumentPath;
    property Filename: string read FFilename write FFilename;
    property LabelName: string read FLabelName write FLabelName;
    property Storage: TStorage read FStorage write FStorage;
    property Limit: TLimit read FLimit write FLimit;
    property Port: string read FPort write FPort;
    property Printer: string read FPrinter write FPrinter;
    property Printername: string read FPrintername write FPrintername;
    property Quantity: Integer read FQuantity write FQuantity;
    property &Operator: string read FOperator write FOperator;
    property LabelFormat: TLabelFormat read FLabelFormat write FLabelFormat;
    property Transmission: string read FTransmission write FTransmission;
    property DisplayFormat: TDisplayFormat read FDisplayFormat write FDisplayFormat;
    property DateFormat: string read FDateFormat write FDateFormat;
    property TimeFormat: string read FTimeFormat write FTimeFormat;
    property StoreHeader: Boolean read FStoreHeader write FStoreHeader;
    property Header: TWideList read FHeader write FHeader;
    property Fields: TWideList read FFields write FFields;
    property Lengths: TStringList read FLengths write FLengths;
    property FirstPrint: Boolean read FFirstPrint write FFirstPrint;
    property StartDate: TDateTime read FStartDate write FStartDate;
    property AutoCommit: Boolean read FAutoCommit write FAutoCommit;
  end;

procedure TWideList.ReadItems(Reader: TReader);
begin
  SetLength(Items, 0);
  Reader.ReadListBegin;
  while not Reader.EndOfList do
  begin
    SetLength(Items, Length(Items) + 1);
    Items[High(Items)] := Reader.ReadWideString;
  end;
  Reader.ReadListEnd;
end;

procedure TWideList.WriteItems(Writer: TWriter);
var
  I: Integer;
begin
  Writer.WriteListBegin;
  for I := 0 to High(Items) do
    Writer.WriteWideString(Items[I]);
  Writer.WriteListEnd;
end;

procedure TWideList.DefineProperties(Filer: TFiler);
begin
  Filer.DefineProperty('WideStrings', @ReadItems, @WriteItems, Length(Items) > 0);
end;

function TWideList.Joined: string;
var
  I: Integer;
begin
  Result := '';
  for I := 0 to High(Items) do
  begin
    if I > 0 then Result := Result + '|';
    Result := Result + UTF8Encode(Items[I]);
  end;
end;

constructor THistoric.Create(AOwner: TComponent);
begin
  inherited Create(AOwner);
  FLimit := TLimit.Create;
  FLabelFormat := TLabelFormat.Create;
  FDisplayFormat := TDisplayFormat.Create;
  FHeader := TWideList.Create;
  FFields := TWideList.Create;
  FLengths := TStringList.Create;
  FAutoCommit := True;
end;

var
  H: THistoric;
  S: TFileStream;
begin
  H := THistoric.Create(nil);
  if ParamStr(1) = 'read' then
  begin
    S := TFileStream.Create(ParamStr(2), fmOpenRead);
    S.ReadComponent(H);
    S.Free;
    WriteLn('DocumentPath=', H.DocumentPath);
    WriteLn('Filename=', H.Filename);
    WriteLn('Storage=', GetEnumName(TypeInfo(TStorage), Ord(H.Storage)));
    WriteLn('Limit.LimitType=', GetEnumName(TypeInfo(TLimitType), Ord(H.Limit.LimitType)));
    WriteLn('Limit.LimitSize=', H.Limit.LimitSize);
    WriteLn('Limit.LimitDatetime=', FormatDateTime('yyyy-mm-dd hh:nn', H.Limit.LimitDatetime));
    WriteLn('Limit.LimitOption=', GetEnumName(TypeInfo(TLimitOption), Ord(H.Limit.LimitOption)));
    WriteLn('Quantity=', H.Quantity);
    WriteLn('LabelFormat.Size=', H.LabelFormat.Size);
    WriteLn('DisplayFormat.DisplayType=',
            GetEnumName(TypeInfo(TDisplayType), Ord(H.DisplayFormat.DisplayType)));
    WriteLn('DisplayFormat.Separator=', H.DisplayFormat.Separator);
    WriteLn('DisplayFormat.Delimited=', H.DisplayFormat.Delimited);
    WriteLn('StoreHeader=', H.StoreHeader);
    WriteLn('Header=', H.Header.Joined);
    WriteLn('Lengths=', StringReplace(Trim(H.Lengths.Text), LineEnding, '|', [rfReplaceAll]));
    WriteLn('AutoCommit=', H.AutoCommit);
  end
  else
  begin
    H.DocumentPath := 'Peer';
    H.Filename := '/tmp/peer.txt';
    H.Storage := Cumul;
    H.Limit.LimitType := ByDatetime;
    H.Limit.LimitSize := 70000;
    H.Limit.LimitDatetime := EncodeDate(2030, 1, 2);
    H.Limit.LimitOption := loStopWriteOnLimit;
    H.Quantity := 300;
    H.DisplayFormat.DisplayType := Formulary;
    H.DisplayFormat.Separator := '|';
    H.StoreHeader := True;
    SetLength(H.Header.Items, 2);
    H.Header.Items[0] := '@Quantity';
    H.Header.Items[1] := 'Lot';
    H.Lengths.Add('7');
    H.Lengths.Add('12');
    S := TFileStream.Create(ParamStr(2), fmCreate);
    S.WriteComponent(H);
    S.Free;
  end;
end.
